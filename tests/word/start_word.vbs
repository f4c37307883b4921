' The program's start-up: open the template, copy its whole main text, close
' it, paste into a new blank document and go to its start. The new document
' holds the template's text, is unsaved and has never had a file.
Set objWord = CreateObject("Word.Application")
objWord.DisplayAlerts = 0
Set opened = objWord.Documents.Open("fixtures/note.docx")
Print opened.Name & " " & opened.Saved & " " & objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
objWord.Selection.Copy
objWord.ActiveDocument.Close
Print objWord.Documents.Count
objWord.Documents.Add DocumentType:=0
Print objWord.ActiveDocument.Name & " " & objWord.ActiveDocument.Saved
objWord.Selection.PasteAndFormat 0
objWord.Selection.HomeKey Unit:=6
Print objWord.ActiveDocument.Name & " " & objWord.ActiveDocument.FullName & " " & objWord.ActiveDocument.Saved
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
' a second new document gets the next number, also after the first was closed
objWord.ActiveDocument.Close
objWord.Documents.Add
Print objWord.ActiveDocument.Name & " " & objWord.Documents.Count
objWord.Quit
