' From the end of the document, wdFindContinue goes on from the start and finds
' the text before the insertion point; wdFindStop (and wdFindAsk, with nobody
' to ask) stops at the end and leaves the selection where it was.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "Город и река"
With objWord.Selection.Find
  .Text = "город"
  .Forward = True
  .MatchWholeWord = True
End With

objWord.Selection.EndKey Unit:=6
objWord.Selection.Find.Wrap = 0
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Find.Wrap = 2
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.Find.Wrap = 1
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start & " " & objWord.Selection.End
Print objWord.Selection.Find.Found

' Wrap passed to Execute stays set for the calls after it
objWord.Selection.EndKey Unit:=6
Print objWord.Selection.Find.Execute(Wrap:=0) & " " & objWord.Selection.Find.Wrap & " " & objWord.Selection.Find.Found
objWord.Selection.Find.Wrap = 3
objWord.Quit
