' Start and End of the selection after each move: WholeStory takes the final
' paragraph mark, HomeKey and EndKey go to the story's edges (the insertion
' point stays before the final mark), Collapse defaults to the start (1) and
' 0 collapses to the end; moving Start past End takes End along.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "один" & Chr(13) & "два"
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Collapse Direction:=0
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.HomeKey Unit:=6
Print objWord.Selection.Start & " " & objWord.Selection.End
Print objWord.Selection.EndKey(Unit:=6) & " " & objWord.Selection.Start
Print objWord.Selection.HomeKey(Unit:=6, Extend:=1) & " " & objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Start = 2
objWord.Selection.End = 6
objWord.Selection.Collapse
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.End = 6
objWord.Selection.Start = 8
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Start = 1
objWord.Selection.End = 3
Print objWord.Selection.Text
objWord.Selection.Collapse 0
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Collapse Direction:=2
