' A placeholder that stands only in a header and in a text box is not in the
' main text: the search fails, nothing changes and no error is raised.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Open "fixtures/other_stories.docx"
objWord.Selection.HomeKey Unit:=6
With objWord.Selection.Find
  .Text = "Шаблоны_заключения"
  .Replacement.Text = "Вывод"
  .Forward = True
  .Wrap = 1
  .MatchWholeWord = True
End With
Print objWord.Selection.Find.Execute
Print objWord.Selection.Find.Execute(Replace:=2)
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
Print objWord.ActiveDocument.Saved
objWord.Quit
