/*
 * Moves a handle's serial number and companion word to and from a file in the same order both
 * ways, measuring the bytes by the change in file position.
 */
#include "qel/core/QelGuider.h"

#include "qel/core/QelFile.h"

unsigned long QelGuider::Save(QelFile& file) const {
    const unsigned long before = file.GetPosition();
    file << static_cast<unsigned int>(id) << static_cast<unsigned short>(aux);
    return file.GetPosition() - before;
}

unsigned long QelGuider::Load(QelFile& file) {
    const unsigned long before = file.GetPosition();
    unsigned int loadedId = id;
    unsigned short loadedAux = aux;
    file >> loadedId >> loadedAux;
    id = loadedId;
    aux = loadedAux;
    return file.GetPosition() - before;
}
