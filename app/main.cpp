namespace workbench {
void Main();
}
int main() {
    workbench::Main();
    return 0;
}
