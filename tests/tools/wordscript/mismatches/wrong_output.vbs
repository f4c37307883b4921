Print "actual"
