' Document.Content is the whole main story: reading it leaves the selection
' alone, and writing it replaces the text before the final paragraph mark.
Set objWord = CreateObject("Word.Application")
Set doc = objWord.Documents.Add
objWord.Selection.Text = "один" & vbCr & "два"
objWord.Selection.Start = 2
objWord.Selection.End = 3
Print Replace(doc.Content.Text, vbCr, "|") & " " & doc.Content.Start & " " & doc.Content.End
Print objWord.Selection.Start & " " & objWord.Selection.End
doc.Saved = True
doc.Content.Text = "новое"
Print Replace(doc.Content.Text, vbCr, "|") & " " & doc.Saved
Print TypeName(doc.Content)
objWord.Quit
