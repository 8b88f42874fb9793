// Serial ports.
#pragma once
