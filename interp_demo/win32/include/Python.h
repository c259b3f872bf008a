// Windows: the part of Python 3.12's C API that interp_demo calls, declared
// from the API's documentation for a build with no CPython installation to
// take headers from. It stands where CPython's own Python.h would, so the
// program's source is the same on every system; python312.def beside it
// lists the same six functions as exports of python312.dll.
//
// PyObject is opaque: the program only hands the interpreter's objects back
// to it. The declarations carry no import attribute, since the import
// library gives both the call stubs and the import pointers.
#pragma once

extern "C" {

struct PyObject;

void Py_Initialize();
void Py_Finalize();

// A new reference to an integer object of the value.
PyObject* PyLong_FromLong(long value);
// A new reference to the string form of the object.
PyObject* PyObject_Str(PyObject* object);
// The string object's text in UTF-8, owned by the object.
const char* PyUnicode_AsUTF8(PyObject* unicode);
// Releases one reference; the object goes with its last.
void Py_DecRef(PyObject* object);

}  // extern "C"
