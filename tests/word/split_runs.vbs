' Placeholders cut into runs of different formatting, with a proofing mark and
' bookmarks between the pieces, are found and replaced whole; the text around
' them stays. The program's own call sequence, twice.
Set objWord = CreateObject("Word.Application")
objWord.DisplayAlerts = 0
objWord.Documents.Open "fixtures/split_runs.docx"
objWord.Selection.HomeKey Unit:=6

objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "тема проекта"
  .Replacement.Text = "Учёт заявок"
  .Forward = True
  .Wrap = 1
  .Format = False
  .MatchCase = False
  .MatchWholeWord = True
  .MatchWildcards = False
  .MatchSoundsLike = False
  .MatchAllWordForms = False
End With
Print objWord.Selection.Find.Execute
With objWord.Selection
  .Collapse Direction:=1
  Print .Find.Execute(Replace:=1)
  .Collapse Direction:=0
  Print .Find.Execute
End With

objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Город"
  .Replacement.Text = "Москва"
  .Forward = True
  .Wrap = 1
  .Format = False
  .MatchCase = False
  .MatchWholeWord = True
  .MatchWildcards = False
  .MatchSoundsLike = False
  .MatchAllWordForms = False
End With
objWord.Selection.Find.Execute
With objWord.Selection
  .Collapse Direction:=1
  .Find.Execute Replace:=1
  .Collapse Direction:=0
  .Find.Execute
End With

objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
Print objWord.ActiveDocument.Saved
objWord.Quit
