Print "before"
' line 3 fails: no such class is registered
Set x = CreateObject("No.Such.Application")
Print "after"
