#pragma once

#include <cstdint>

namespace playback {

/// Every code of the error table. `DorvakBaseErrorLookup` says what each one means.
struct ErrorCodes {
    // The playlist and media selection.
    static constexpr std::int32_t error_1000 = 1000;
    static constexpr std::int32_t error_1001 = 1001;
    static constexpr std::int32_t error_1002 = 1002;
    static constexpr std::int32_t error_1003 = 1003;
    static constexpr std::int32_t error_1004 = 1004;
    static constexpr std::int32_t error_1005 = 1005;
    static constexpr std::int32_t error_1006 = 1006;
    static constexpr std::int32_t error_1007 = 1007;
    static constexpr std::int32_t error_1008 = 1008;
    static constexpr std::int32_t error_1009 = 1009;
    static constexpr std::int32_t error_1010 = 1010;
    static constexpr std::int32_t error_1011 = 1011;
    static constexpr std::int32_t error_1012 = 1012;
    static constexpr std::int32_t error_1013 = 1013;
    static constexpr std::int32_t error_1014 = 1014;
    static constexpr std::int32_t error_1015 = 1015;
    static constexpr std::int32_t error_1016 = 1016;
    static constexpr std::int32_t error_1017 = 1017;
    static constexpr std::int32_t error_1018 = 1018;
    static constexpr std::int32_t error_1019 = 1019;
    static constexpr std::int32_t error_1020 = 1020;
    static constexpr std::int32_t error_1021 = 1021;
    static constexpr std::int32_t error_1022 = 1022;
    static constexpr std::int32_t error_1023 = 1023;
    static constexpr std::int32_t error_1024 = 1024;
    static constexpr std::int32_t error_1026 = 1026;
    static constexpr std::int32_t error_1027 = 1027;
    static constexpr std::int32_t error_1028 = 1028;
    static constexpr std::int32_t error_1029 = 1029;
    static constexpr std::int32_t error_1030 = 1030;
    static constexpr std::int32_t error_1031 = 1031;
    static constexpr std::int32_t error_1032 = 1032;
    static constexpr std::int32_t error_1033 = 1033;
    static constexpr std::int32_t error_1034 = 1034;
    static constexpr std::int32_t error_1035 = 1035;

    // Calls at the wrong time, and conditions on the device.
    static constexpr std::int32_t error_2001 = 2001;
    static constexpr std::int32_t error_2002 = 2002;
    static constexpr std::int32_t error_2003 = 2003;
    static constexpr std::int32_t error_2004 = 2004;
    static constexpr std::int32_t error_2005 = 2005;
    static constexpr std::int32_t error_2006 = 2006;
    static constexpr std::int32_t error_2008 = 2008;
    static constexpr std::int32_t error_2009 = 2009;
    static constexpr std::int32_t error_2010 = 2010;
    static constexpr std::int32_t error_2011 = 2011;
    static constexpr std::int32_t error_2012 = 2012;

    // Connections, streams and the network.
    static constexpr std::int32_t error_3001 = 3001;
    static constexpr std::int32_t error_3002 = 3002;
    static constexpr std::int32_t error_3003 = 3003;
    static constexpr std::int32_t error_3004 = 3004;
    static constexpr std::int32_t error_3005 = 3005;
    static constexpr std::int32_t error_3006 = 3006;
    static constexpr std::int32_t error_3007 = 3007;
    static constexpr std::int32_t error_3008 = 3008;
    static constexpr std::int32_t error_3009 = 3009;
    static constexpr std::int32_t error_3010 = 3010;
    static constexpr std::int32_t error_3011 = 3011;
    static constexpr std::int32_t error_3012 = 3012;
    static constexpr std::int32_t error_3013 = 3013;
    static constexpr std::int32_t error_3014 = 3014;
    static constexpr std::int32_t error_3015 = 3015;
    static constexpr std::int32_t error_3016 = 3016;
    static constexpr std::int32_t error_3017 = 3017;
    static constexpr std::int32_t error_3024 = 3024;
    static constexpr std::int32_t error_3025 = 3025;
    static constexpr std::int32_t error_3026 = 3026;
    static constexpr std::int32_t error_3050 = 3050;

    // Adaptive HTTP playback.
    static constexpr std::int32_t error_4001 = 4001;
    static constexpr std::int32_t error_4002 = 4002;
    static constexpr std::int32_t error_4003 = 4003;
    static constexpr std::int32_t error_4004 = 4004;
    static constexpr std::int32_t error_4005 = 4005;
    static constexpr std::int32_t error_4007 = 4007;
    static constexpr std::int32_t error_4008 = 4008;
    static constexpr std::int32_t error_4010 = 4010;
    static constexpr std::int32_t error_4011 = 4011;
    static constexpr std::int32_t error_4012 = 4012;
    static constexpr std::int32_t error_4013 = 4013;
    static constexpr std::int32_t error_4014 = 4014;
    static constexpr std::int32_t error_4015 = 4015;
    static constexpr std::int32_t error_4016 = 4016;
    static constexpr std::int32_t error_4017 = 4017;
    static constexpr std::int32_t error_4018 = 4018;
    static constexpr std::int32_t error_4019 = 4019;
    static constexpr std::int32_t error_4020 = 4020;
    static constexpr std::int32_t error_4021 = 4021;
    static constexpr std::int32_t error_4022 = 4022;
    static constexpr std::int32_t error_4023 = 4023;
    static constexpr std::int32_t error_4024 = 4024;
    static constexpr std::int32_t error_4025 = 4025;
    static constexpr std::int32_t error_4026 = 4026;
    static constexpr std::int32_t error_4027 = 4027;
    static constexpr std::int32_t error_4028 = 4028;
    static constexpr std::int32_t error_4029 = 4029;
    static constexpr std::int32_t error_4030 = 4030;
    static constexpr std::int32_t error_4031 = 4031;
    static constexpr std::int32_t error_4032 = 4032;
    static constexpr std::int32_t error_4033 = 4033;
    static constexpr std::int32_t error_4034 = 4034;
    static constexpr std::int32_t error_4035 = 4035;
    static constexpr std::int32_t error_4036 = 4036;
    static constexpr std::int32_t error_4037 = 4037;
    static constexpr std::int32_t error_4038 = 4038;
    static constexpr std::int32_t error_4040 = 4040;

    // Analytics.
    static constexpr std::int32_t error_5500 = 5500;
};

} // namespace playback
