' Builds a working document the way the program does (copy the template into a
' new document, then one replacement per placeholder, in the order of the
' steps), and saves it for LibreOffice to read. The template is copied into
' the output folder by the test first.
Set objWord = CreateObject("Word.Application")
objWord.DisplayAlerts = 0
objWord.Documents.Open OutputDir() & "/note.docx"
objWord.Selection.WholeStory
objWord.Selection.Copy
objWord.ActiveDocument.Close
objWord.Documents.Add DocumentType:=0
objWord.Selection.PasteAndFormat 0
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Наименование вуза"
  .Replacement.Text = "Северный технический университет"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "тема проекта"
  .Replacement.Text = "Учёт заявок на ремонт"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "И.О. Фамилия ру"
  .Replacement.Text = "П.П. Петров"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Город"
  .Replacement.Text = "Архангельск"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "год"
  .Replacement.Text = "2025"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Шаблоны_общего_описания"
  .Replacement.Text = "Ремонт требует учёта." & Chr(13)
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "ЛИТЕРАТУРНЫЙ ОБЗОР"
  .Replacement.Text = "Обзор литературы"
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
objWord.Selection.Find.ClearFormatting
objWord.Selection.Find.Replacement.ClearFormatting
With objWord.Selection.Find
  .Text = "Шаблоны_заключения"
  .Replacement.Text = "Цель достигнута." & Chr(13)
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
objWord.Selection.HomeKey Unit:=6
objWord.ActiveDocument.SaveAs2 OutputDir() & "/filled.docx"
Print objWord.ActiveDocument.Name & " " & objWord.ActiveDocument.Saved
objWord.Quit
