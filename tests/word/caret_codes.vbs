' Word's special codes in Find.Text and Replacement.Text, one row each: the
' text searched, what replaced it, and the story afterwards (| for a paragraph
' mark, > for a tab). A code Word does not know raises its error.
Set objWord = CreateObject("Word.Application")
objWord.Documents.Add DocumentType:=0
With objWord.Selection.Find
  .Forward = True
  .Wrap = 1
  .MatchWholeWord = False
  .MatchCase = False
End With
objWord.Selection.Text = "a" & Chr(9) & "b^c" & Chr(13) & "d"

' ^t finds a tab, ^p in the replacement makes a paragraph
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="^t", ReplaceWith:="^p", Replace:=2
objWord.Selection.WholeStory
Print Replace(Replace(objWord.Selection.Text, vbCr, "|"), vbTab, ">")

' ^p finds a paragraph mark, ^t writes a tab; ^^ is a caret
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="^p", ReplaceWith:="^t", Replace:=1
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="^^c", ReplaceWith:="[^&]^^", Replace:=1
objWord.Selection.WholeStory
Print Replace(Replace(objWord.Selection.Text, vbCr, "|"), vbTab, ">")

' characters by code: ^u decimal Unicode, ^0 Windows code page, ^~ ^s ^+ ^=
objWord.Selection.WholeStory
objWord.Selection.Text = "x"
objWord.Selection.HomeKey Unit:=6
objWord.Selection.Find.Execute FindText:="x", ReplaceWith:="^u1025^0151^+^=", Replace:=1
objWord.Selection.WholeStory
Print Replace(objWord.Selection.Text, vbCr, "|")

objWord.Selection.Find.Text = "^y"
objWord.Selection.Find.Execute
