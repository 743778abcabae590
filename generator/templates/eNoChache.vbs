Response.Buffer = True
Response.ExpiresAbsolute = Now() - 10
Response.Expires = 0
Response.AddHeader "pragma", "no-cache"
Response.AddHeader "cache-control", "private"
Dim CR, LF, CrLf, QU, Qs
CR = Chr(13)
LF = Chr(10)
CrLf = Chr(13) & Chr(10)
QU = Chr(34)
Qs = Chr(39)
