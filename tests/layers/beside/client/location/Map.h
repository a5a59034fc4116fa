#pragma once

// A layer the toolbox may include.
