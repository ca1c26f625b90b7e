#pragma once
// Which exchange with the radio is running, and which reply it waits for.

#include <cstdint>

namespace tolvaro {

enum class CommMode : std::int32_t { Idle = 0, Read = 1, Write = 2, EmbeddedInfo = 3, Search = 9 };

// The step of an exchange; the numbers are the ones the serial trace shows.
enum class CommStep : std::int16_t {
  Idle = 0,
  WakeUp = 1,             // waiting for 'Z' 'T' 06
  Identity = 2,           // waiting for the identity reply
  Password = 3,           // waiting for the password block
  Transfer = 4,           // transferring blocks
  FactoryTestWrite = 31,  // factory write: waiting for the test block
  Restart = 45,           // waiting for the ack of a restarting END
  Finish = 69,            // waiting for the ack of the final END
};

}  // namespace tolvaro
