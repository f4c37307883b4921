' Word's errors, one row each: what was done, Err.Number, Err.Description
' (| marks the carriage return Word puts before a path).
Set objWord = CreateObject("Word.Application")
On Error Resume Next
Set doc = objWord.ActiveDocument
Print "no document: " & Err.Number & " " & Err.Description
Err.Clear: objWord.Selection.WholeStory
Print "no selection: " & Err.Number
Err.Clear: objWord.Documents.Open "fixtures/missing.docx"
Print "missing file: " & Err.Number & " " & Replace(Err.Description, vbCr, "|")
Err.Clear: objWord.Documents.Open "errors.vbs"
Print "not a document: " & Err.Number & " " & Replace(Err.Description, vbCr, "|")
Err.Clear: objWord.Documents.Open
Print "no file name: " & Err.Number
Print "documents: " & objWord.Documents.Count

Set doc = objWord.Documents.Add
objWord.Selection.Text = "текст"
Set fnd = objWord.Selection.Find
Err.Clear: fnd.Text = String(256, "a")
Print "long find text: " & Err.Number & " " & Err.Description
Err.Clear: fnd.Replacement.Text = String(256, "a")
Print "long replacement: " & Err.Number
Err.Clear: fnd.Wrap = 3
Print "wrap 3: " & Err.Number & " " & Err.Description
Err.Clear: fnd.Execute FindText:="a", Replace:=3
Print "replace 3: " & Err.Number
Err.Clear: fnd.Execute FindText:="^y"
Print "caret code: " & Err.Number & " " & Err.Description
Err.Clear: fnd.Execute FindText:="a", ReplaceWith:="^?", Replace:=1
Print "replace code: " & Err.Number & " " & Err.Description
Err.Clear: objWord.Selection.Collapse Direction:=5
Print "collapse 5: " & Err.Number
Err.Clear: objWord.Selection.HomeKey Unit:=1
Print "home by character: " & Err.Number
Err.Clear: objWord.Selection.HomeKey
Print "home by line: " & Err.Number
Err.Clear: objWord.Selection.PasteAndFormat 99
Print "paste 99: " & Err.Number
Err.Clear: doc.SaveAs2 OutputDir() & "/x.doc", 0
Print "save as .doc: " & Err.Number
Err.Clear: doc.SaveAs2 OutputDir() & "/no/such/folder/x.docx"
Print "save to a missing folder: " & Err.Number
Err.Clear: doc.Close SaveChanges:=-1
Print "save a new document on close: " & Err.Number & " " & Err.Description
Err.Clear: objWord.Documents.Add DocumentType:=9
Print "document type 9: " & Err.Number
Err.Clear: x = objWord.Documents.Item(5).Name
Print "item 5: " & Err.Number
doc.Close
Err.Clear: x = doc.Name
Print "closed document: " & Err.Number & " " & Err.Description
objWord.Quit
Err.Clear: x = objWord.Name
Print "after quit: " & Err.Number & " " & Err.Description
