#include "commands/SettingHandlers.h"

#include "scpi/ScpiError.h"

#include <vector>

namespace k2260sim {

CommandDefinition ImpedanceSetting(std::string_view pattern, double& setting,
                                   std::initializer_list<double> allowed, double resetValue) {
    const std::vector<double> values(allowed);
    const NumericRange range{values.front(), values.back(), resetValue};
    return {pattern,
            [&setting, values, range](CommandContext& ctx) {
                const auto value = ReadNumber(ctx, range, kOhms);
                if (!value) {
                    return;
                }
                for (double v : values) {
                    if (*value == v) {
                        setting = v;
                        return;
                    }
                }
                ctx.Fail(scpi_error::kIllegalParameterValue, "impedance not available");
            },
            [&setting, range](CommandContext& ctx) { ReplyNumber(ctx, setting, range); }};
}

} // namespace k2260sim
