// Holds the shipped files compiled into the program (see CMakeLists.txt).
