// Crossbar: a football word quiz.
int main() { return 0; }
