// The framework's alert dialog belongs to the windows layer above this one;
// orb::installFramework installs it here for the messages the application
// object shows.
#pragma once

#include <functional>
#include <string_view>

namespace orb {

// Shows the text with the title and waits for the user's answer.
using AlertFunction = std::function<void(std::string_view text, std::string_view title)>;

// Returns the previous function; an empty one puts back the plain bell.
AlertFunction setAlertFunction(AlertFunction alert);

// Until the dialog is installed, an alert is only the bell.
void showAlert(std::string_view text, std::string_view title);

}  // namespace orb
