// The interpreter demo: has an embedded interpreter turn 12345 into text,
// prints the text and shuts the interpreter down.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdio>

#include "interp_demo/interpreter_directory.hpp"
#include "platform/library_directory.hpp"

int main(int /*argc*/, char** /*argv*/) {
  platform::set_dll_directory(interp_demo::interpreter_directory);
  Py_Initialize();
  PyObject* number = PyLong_FromLong(12345);
  PyObject* text = PyObject_Str(number);
  std::printf("%s\n", PyUnicode_AsUTF8(text));
  // The text above belongs to `text`; both references go before the
  // interpreter does.
  Py_DecRef(text);
  Py_DecRef(number);
  Py_Finalize();
  return 0;
}
