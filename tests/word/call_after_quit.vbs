' After Quit every object of the instance answers 462, the application itself
' included.
Set objWord = CreateObject("Word.Application")
Set sel = Nothing
objWord.Documents.Add
Set sel = objWord.Selection
Set fnd = sel.Find
objWord.Quit
Print "quit"
fnd.Text = "год"
