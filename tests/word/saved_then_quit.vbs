' What DiscardAndQuitWord relies on: a new document starts saved, an edit
' makes it unsaved, Saved = True marks it clean, and Quit closes everything
' without a question. Any call on the instance afterwards raises 462.
Set objWord = CreateObject("Word.Application")
objWord.DisplayAlerts = 0
objWord.Documents.Add DocumentType:=0
Set doc = objWord.ActiveDocument
Print doc.Name & " " & doc.Saved
objWord.Selection.Text = "правка"
Print doc.Saved
objWord.ActiveDocument.Saved = True
Print doc.Saved & " " & objWord.Documents.Count
objWord.Quit
Print doc.Saved
