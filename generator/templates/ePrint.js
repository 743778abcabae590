<script language="JavaScript">
// start -->
var DA = (document.all) ? 1 : 0;
function StartPrint() {
  if (DA) {
    print();
  } else {
    window.print();
  }
}
function handle_error() {
  alert("Error occured. Nothing was printed.");
  return true;
}
//  End -->
</script>
