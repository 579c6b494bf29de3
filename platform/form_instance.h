#pragma once
// A window of the program is the single instance of its form class, created on
// first reference and owned by whoever holds the FormInstance (the program's
// start-up, or a test). Nothing is static, so every test gets fresh windows.

#include <functional>
#include <memory>

namespace tarvole::platform {

template <class Form> class FormInstance
{
public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    FormInstance() : make_([] { return std::make_unique<Form>(); }) {}
    explicit FormInstance(Factory make) : make_(std::move(make)) {}

    FormInstance(const FormInstance&) = delete;
    FormInstance& operator=(const FormInstance&) = delete;

    // The instance, created now if this is its first reference.
    Form& operator()()
    {
        if (!form_)
            form_ = make_();
        return *form_;
    }

    bool exists() const { return form_ != nullptr; }

private:
    Factory make_;
    std::unique_ptr<Form> form_;
};

} // namespace tarvole::platform
