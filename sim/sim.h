// The simulated module rack.
#pragma once
