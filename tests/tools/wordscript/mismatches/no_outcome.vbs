Print 1
