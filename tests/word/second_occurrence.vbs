' The program's replacement sequence: the occurrence a forward search from the
' selection meets first is replaced (wrapping past the end when it must), and
' the next one is left selected and unchanged.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "Город, Москва, город."
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "город"
  .Replacement.Text = "Тверь"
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
Print objWord.Selection.Start & " " & objWord.Selection.End & " " & objWord.Selection.Text
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")

' from an insertion point between the two, the second is met first and the
' first is selected after wrapping
objWord.Selection.WholeStory
objWord.Selection.Text = "Город, Москва, город."
objWord.Selection.Start = 7
objWord.Selection.End = 7
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "город"
  .Replacement.Text = "Псков"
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
Print objWord.Selection.Start & " " & objWord.Selection.End & " " & objWord.Selection.Text
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
objWord.Quit
