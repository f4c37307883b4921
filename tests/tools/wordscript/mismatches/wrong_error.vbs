Print CLng("x")
