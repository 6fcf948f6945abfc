// Writing the configuration file safely: all or nothing.
#pragma once
