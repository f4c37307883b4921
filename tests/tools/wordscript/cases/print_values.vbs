' What Print shows for each kind of value.
Print "Шаблон ""в кавычках"""
Print 32767 & " " & 32768 & " " & -1
Print True & " " & False
Print "a" & Chr(9) & "b"
Print Replace("один" & vbCr & "два", vbCr, "|")

Print CLng("42") + 1
