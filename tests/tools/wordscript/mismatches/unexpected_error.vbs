Print 1
Print CLng("x")
