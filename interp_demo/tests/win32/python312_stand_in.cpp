// Windows: a stand-in for Python 3.12's python312.dll, exporting the six
// functions interp_demo calls (python312.def), so that the program's loading
// of the interpreter and its calls can be checked where no Windows CPython
// can run. It writes a record beside itself, python312.calls, a line per
// event: first where it was loaded from and the process's DLL directory at
// that moment, then every call in order with its arguments and results.
//
// Its objects are its own, each holding its text: an integer the decimal
// form of the value it was made from, the string form of an object that
// object's text. Each object counts its references, and finalising records
// how many objects are still alive.
#include <windows.h>

#include <Python.h>

#include <cstdarg>
#include <cstdio>

struct PyObject {
  bool is_string;
  char text[24];
  long references;
};

namespace {

constexpr int object_capacity = 8;
PyObject objects[object_capacity];
int objects_made = 0;
int objects_alive = 0;

std::FILE* record = nullptr;

__attribute__((format(printf, 1, 2))) void note(const char* format, ...) {
  if (record == nullptr) return;
  std::va_list values;
  va_start(values, format);
  std::vfprintf(record, format, values);
  va_end(values);
  std::fputc('\n', record);
  std::fflush(record);
}

// Objects are named in the record by the order they were made in, from 1;
// anything else passed for an object is 0.
int number_of(const PyObject* object) {
  for (int i = 0; i < objects_made; ++i) {
    if (object == &objects[i]) return i + 1;
  }
  return 0;
}

bool is_alive(const PyObject* object) { return number_of(object) != 0 && object->references > 0; }

PyObject* made(bool is_string, const char* text) {
  if (objects_made == object_capacity) return nullptr;
  PyObject* object = &objects[objects_made++];
  object->is_string = is_string;
  std::snprintf(object->text, sizeof object->text, "%s", text);
  object->references = 1;
  ++objects_alive;
  return object;
}

void open_record(HINSTANCE self) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(self, path, sizeof path);
  if (length <= 4 || length >= sizeof path) return;
  char directory[MAX_PATH];
  const DWORD directory_length = GetDllDirectoryA(sizeof directory, directory);
  if (directory_length >= sizeof directory) return;

  // The record goes beside this library: its path with ".dll" replaced.
  char record_path[MAX_PATH];
  std::snprintf(record_path, sizeof record_path, "%.*s.calls", static_cast<int>(length - 4), path);
  record = std::fopen(record_path, "wb");
  if (directory_length == 0) {
    note("loaded from %s with no DLL directory", path);
  } else {
    note("loaded from %s with the DLL directory %s", path, directory);
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) open_record(self);
  return TRUE;
}

void Py_Initialize() { note("Py_Initialize"); }

void Py_Finalize() { note("Py_Finalize with %d objects alive", objects_alive); }

PyObject* PyLong_FromLong(long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", value);
  PyObject* object = made(false, text);
  note("PyLong_FromLong(%ld) = object %d", value, number_of(object));
  return object;
}

PyObject* PyObject_Str(PyObject* object) {
  PyObject* string = is_alive(object) ? made(true, object->text) : nullptr;
  note("PyObject_Str(object %d) = object %d", number_of(object), number_of(string));
  return string;
}

const char* PyUnicode_AsUTF8(PyObject* unicode) {
  const char* text = is_alive(unicode) && unicode->is_string ? unicode->text : nullptr;
  if (text == nullptr) {
    note("PyUnicode_AsUTF8(object %d) = NULL", number_of(unicode));
  } else {
    note("PyUnicode_AsUTF8(object %d) = \"%s\"", number_of(unicode), text);
  }
  return text;
}

void Py_DecRef(PyObject* object) {
  if (is_alive(object) && --object->references == 0) --objects_alive;
  note("Py_DecRef(object %d)", number_of(object));
}

}  // extern "C"
