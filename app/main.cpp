// Quorvel2: start-up is filled in with the main frame.
int main()
{
    return 0;
}
