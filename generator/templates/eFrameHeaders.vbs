' Shown in no frame of another site: a framing page could make a visitor
' click this application's buttons unseen. Its own frame pages (same
' origin) still show it.
Response.AddHeader "X-Frame-Options", "SAMEORIGIN"
Response.AddHeader "Content-Security-Policy", "frame-ancestors 'self'"
