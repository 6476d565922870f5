// kept so the library has a translation unit until widgets land
