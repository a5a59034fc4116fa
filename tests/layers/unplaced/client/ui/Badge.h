#pragma once

// The lowest layer: includes no other folder of the client.
