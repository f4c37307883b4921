' DisplayAlerts takes wdAlertsNone, wdAlertsAll and wdAlertsMessageBox only.
Set objWord = CreateObject("Word.Application")
objWord.DisplayAlerts = 0
Print objWord.DisplayAlerts
objWord.DisplayAlerts = -2
Print objWord.DisplayAlerts
objWord.DisplayAlerts = 1
