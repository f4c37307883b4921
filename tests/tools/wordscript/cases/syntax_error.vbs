Print "never printed: the script is parsed before it runs"
Print "unterminated
