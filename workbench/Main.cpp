namespace workbench {
void Main() {}
} // namespace workbench
