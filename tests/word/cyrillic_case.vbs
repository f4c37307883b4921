' Without MatchCase, Cyrillic letters match in any case, Ё and ё included;
' Ё and Е stay different letters. With MatchCase, only the exact case matches.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "Ещё ЁЛКА и Ёлка, ЕЛКА."
With objWord.Selection.Find
  .Forward = True
  .Wrap = 1
  .MatchWholeWord = True
  .MatchCase = False
End With

' searched text | what is selected
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Text = "ёлка"
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text & " " & objWord.Selection.Start
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text & " " & objWord.Selection.Start
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text & " " & objWord.Selection.Start

objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Text = "ЕЩЁ"
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text

objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Text = "елка"
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text & " " & objWord.Selection.Start

objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.MatchCase = True
objWord.Selection.Find.Text = "Ёлка"
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Text & " " & objWord.Selection.Start
objWord.Selection.Find.Text = "ёлка"
Print objWord.Selection.Find.Execute & " " & objWord.Selection.Start
objWord.Quit
