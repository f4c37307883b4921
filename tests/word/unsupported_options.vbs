' Options the engine does not emulate refuse to search rather than search
' differently; setting them is fine, Execute raises.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add
objWord.Selection.Text = "сидеть"
objWord.Selection.Find.MatchAllWordForms = True
Print objWord.Selection.Find.MatchAllWordForms
objWord.Selection.Find.Execute FindText:="сидел"
