' With no document open, Documents is empty and ActiveDocument raises 4248.
Set objWord = CreateObject("Word.Application")
Print objWord.Documents.Count & " " & objWord.Name & " " & objWord.Visible & " " & objWord.DisplayAlerts
objWord.Documents.Add
objWord.ActiveDocument.Close
Print objWord.Documents.Count
Print objWord.ActiveDocument.Name
