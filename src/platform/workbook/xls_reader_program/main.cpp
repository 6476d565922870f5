// kontrolix-xls-reader FILE ROWS COLUMNS: prints the cells of the first
// sheet of an older .xls workbook, in the first ROWS rows and COLUMNS
// columns, in the line format of xls_reader_output.h.
//
// libfreexl can write past its own buffers on a damaged file, so the program
// never calls it itself: it starts this reader, with limits on time and
// memory, and treats a reader that stops early as an unreadable workbook.
// Plain C++ and libfreexl only: it starts in a few milliseconds.
#include <cstdio>
#include <cstdlib>
#include <freexl.h>

namespace {

struct XlsCloser {
    const void* handle = nullptr;
    XlsCloser() = default;
    XlsCloser(const XlsCloser&) = delete;
    XlsCloser& operator=(const XlsCloser&) = delete;
    ~XlsCloser() {
        if (handle != nullptr)
            freexl_close(handle);
    }
};

// A whole count from an argument, or -1.
long countOf(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 ? value : -1;
}

void printText(unsigned int row, unsigned short column, const char* text) {
    std::printf("%u %u t ", row, static_cast<unsigned>(column));
    for (const char* c = text; *c != '\0'; ++c)
        std::printf("%02x", static_cast<unsigned>(static_cast<unsigned char>(*c)));
    std::putchar('\n');
}

void printCell(const void* handle, unsigned int row, unsigned short column) {
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
        return;
    switch (value.type) {
    case FREEXL_CELL_INT:
        std::printf("%u %u i %d\n", row + 1, static_cast<unsigned>(column), value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        std::printf("%u %u d %.17g\n", row + 1, static_cast<unsigned>(column),
                    value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (value.value.text_value != nullptr)
            printText(row + 1, column, value.value.text_value);
        break;
    default:
        break;
    }
}

int failed(const char* reason) {
    std::printf("error %s\n", reason);
    return std::fflush(stdout) == 0 ? 2 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const long lastRow = argc == 4 ? countOf(argv[2]) : -1;
    const long columns = argc == 4 ? countOf(argv[3]) : -1;
    if (lastRow < 0 || columns < 0 || columns > 256) {
        std::fputs("usage: kontrolix-xls-reader FILE ROWS COLUMNS\n", stderr);
        return 64;
    }
    std::puts("kontrolix-xls 1");
    XlsCloser xls;
    if (freexl_open(argv[1], &xls.handle) != FREEXL_OK ||
        freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK)
        return failed("open");
    unsigned int rows = 0;
    unsigned short sheetColumns = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &sheetColumns) != FREEXL_OK)
        return failed("sheet");
    const unsigned long rowCount = rows < static_cast<unsigned long>(lastRow) ? rows : lastRow;
    const long columnCount = sheetColumns < columns ? sheetColumns : columns;
    for (unsigned int row = 0; row < rowCount; ++row)
        for (unsigned short column = 0; column < columnCount; ++column)
            printCell(xls.handle, row, column);
    std::puts("end");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
