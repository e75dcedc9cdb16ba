// Every engine object linked whole into one program, without the form layer or any screen: the
// build fails on an engine symbol that only a screen or the form layer defines.
int main() { return 0; }
