If Session("accessok") = True Then
 PageAdmitted = True
Else
 PageAdmitted = False
End If
If Not PageAdmitted Then
 Response.redirect "{LOGIN}"
 Response.End
End If
