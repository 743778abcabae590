PageAdmitted = False
If Session({KEY}) Then PageAdmitted = True
If Not PageAdmitted Then
 Response.redirect "{LOGIN}"
 Response.End
End If
