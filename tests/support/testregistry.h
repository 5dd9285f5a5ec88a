#ifndef TESTREGISTRY_H
#define TESTREGISTRY_H

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Lets several test classes share one executable per subsystem folder.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

struct Entry
{
    const char *name;
    Factory create;
};

std::vector<Entry> &entries();

struct Registrar
{
    Registrar(const char *name, Factory create)
    {
        entries().push_back({name, std::move(create)});
    }
};

} // namespace TestRegistry

#define KELVA_TEST(ClassName) \
    static TestRegistry::Registrar registrar_##ClassName( \
        #ClassName, [] { return std::unique_ptr<QObject>(new ClassName); });

#endif // TESTREGISTRY_H
