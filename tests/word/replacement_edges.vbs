' Edge cases of the replacement sequence, each on a fresh text:
' a missing placeholder changes nothing, raises nothing and leaves an
' insertion point where the selection started; an empty replacement removes
' the word; a carriage return at the end of a replacement makes a paragraph.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "Тема: тема проекта. Город"
objWord.ActiveDocument.Saved = True
objWord.Selection.Start = 3
objWord.Selection.End = 8
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Шаблоны_заключения"
  .Replacement.Text = "Вывод."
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
Print objWord.Selection.Start & " " & objWord.Selection.End & " " & objWord.ActiveDocument.Saved
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")

objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "тема проекта"
  .Replacement.Text = ""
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
Print objWord.Selection.Start & " " & objWord.Selection.End & " " & objWord.ActiveDocument.Saved
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")

objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "город"
  .Replacement.Text = "Первая фраза." & Chr(13)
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
Print objWord.Selection.Start & " " & objWord.Selection.End
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
objWord.Quit
