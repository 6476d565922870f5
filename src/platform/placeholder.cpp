// kept so the library has a translation unit until ports land
