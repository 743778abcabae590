PageAdmitted = False
If Session("accessok") Then PageAdmitted = True
If Not PageAdmitted Then
 Response.redirect "{LOGIN}"
 Response.End
End If
