' Whole words only: "год" is not found inside "года", "годы" or "Город", nor
' next to a digit or an underscore; punctuation and spaces are boundaries.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "года, годы, Город, 1год, год_x, (год)."
objWord.Selection.HomeKey Unit:=6
With objWord.Selection.Find
  .Text = "год"
  .Forward = True
  .Wrap = 1
  .MatchCase = False
  .MatchWholeWord = True
End With
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start & " " & objWord.Selection.Text
' the only match, found again after wrapping
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start

' without whole words the first "год" inside "года" comes first
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.MatchWholeWord = False
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start & " " & objWord.Selection.Text
objWord.Quit
