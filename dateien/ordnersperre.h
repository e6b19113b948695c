#pragma once
// One program per station folder: a second would overwrite the first's
// settings. The lock is the kernel's (flock) on a file in the folder, so it
// goes with its program however that ends, crash and power cut included,
// and costs a start no write to the disk. The file holds the program's
// process number for whoever looks, and is removed when the program ends.

#include <QString>

class Ordnersperre
{
public:
    enum class Ergebnis { Genommen, Belegt, Fehler };

    explicit Ordnersperre(QString pfad) : m_pfad(std::move(pfad)) {}
    ~Ordnersperre();
    Ordnersperre(const Ordnersperre &) = delete;
    Ordnersperre &operator=(const Ordnersperre &) = delete;

    // Belegt: another program holds it. Fehler: the file cannot be made or
    // locked; why in fehler (German).
    Ergebnis nehmen(QString *fehler = nullptr);

private:
    QString m_pfad;
    int m_fd = -1;
};
