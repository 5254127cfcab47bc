// Setting a Controller's fields by their record names from the command line.
#pragma once

#include <string>

#include "data/records/ControllerRecord.h"

// Sets `field` of `controller` to `value`. False with a message when the field is unknown or the
// value is not a number in the field's range; the Controller is then unchanged.
bool SetControllerField(ControllerRecord& controller, const std::string& field,
                        const std::string& value, std::string& message);
