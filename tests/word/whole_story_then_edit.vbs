' WholeStory selects the story as it is when asked: an edit made afterwards through
' another range leaves the selection's end where it was (within the story left).
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "один два"
objWord.Selection.WholeStory
objWord.ActiveDocument.Content.Text = "один два три четыре"
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
objWord.ActiveDocument.Content.Text = "x"
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
objWord.Selection.Copy
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Paste
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
objWord.Quit
