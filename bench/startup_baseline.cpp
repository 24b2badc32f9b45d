// The least a one-fit process can cost: a C++ program built with the same compiler and flags
// that reads the measured file and prints one line. bench/startup.sh times tavrel-fit against
// it, so that what tavrel-fit's start-up adds (its libraries, their loading) shows as a ratio.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: tavrel-startup-baseline FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::cout << "read " << bytes.size() << " bytes\n";
    return in ? 0 : 1;
}
