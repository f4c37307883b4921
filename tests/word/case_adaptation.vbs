' Without MatchCase the replacement follows the case of what it replaces:
' capitals for a match in capitals, a capital first letter for a match that
' starts with one; with MatchCase it goes in exactly as given.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
objWord.Selection.Text = "ГОРОД; Город; город; гОРОД; И.О.; Я"
With objWord.Selection.Find
  .Forward = True
  .Wrap = 1
  .MatchWholeWord = True
  .MatchCase = False
  .Replacement.Text = "новый текст"
  .Text = "город"
End With
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute Replace:=2
objWord.Selection.Find.Execute FindText:="и.о.", ReplaceWith:="с.м.", Replace:=2
objWord.Selection.Find.Execute FindText:="я", ReplaceWith:="мы", Replace:=2
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")

objWord.Selection.Text = "ГОРОД; Город"
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="город", ReplaceWith:="новый Текст", MatchCase:=False, Replace:=2
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
objWord.Selection.Text = "ГОРОД; Город"
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="ГОРОД", ReplaceWith:="новый текст", MatchCase:=True, Replace:=2
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")
objWord.Quit
