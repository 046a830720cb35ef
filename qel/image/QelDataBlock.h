#pragma once
// The base of everything a package holds: a block knows how to read and write its own payload
// at the current position of a file, so the package reader needs no knowledge of the kinds.
#include "qel/core/QelExport.h"
#include "qel/core/Core.h"

class QEL_API QelDataBlock : public QelObj {
public:
    QelDataBlock() = default;
    QelDataBlock(const QelDataBlock&) = default;
    QelDataBlock& operator=(const QelDataBlock&) = default;
    virtual ~QelDataBlock() = default;

    // Reads the payload at the file's position; returns the bytes read (0 when refused).
    virtual unsigned long LoadData(QelFile& file) = 0;
    // Writes the payload at the file's position; returns the bytes written.
    virtual unsigned long SaveData(QelFile& file) = 0;
};
