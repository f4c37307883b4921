' A collection's default member is its Item: arguments given to the Documents
' property, or to a variable holding the collection, pick a document.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add
objWord.Documents.Add
Print objWord.Documents(1).Name
Print objWord.Documents(2).Name
Print objWord.Documents(Index:=1).Name
Print objWord.Documents("Документ2").Name
Set docs = objWord.Documents
Print docs(2).Name
Print TypeName(docs(1))
On Error Resume Next
Print docs(3).Name
Print Err.Number
Err.Clear
' A property whose value is no object still takes no arguments.
x = objWord.Visible(1)
Print Err.Number
Err.Clear
x = objWord.Documents(1, 2)
Print Err.Number
On Error GoTo 0
objWord.Quit 0
